// The scene program: the client's hosts and options (see engine/play/EngineRunner.h) with a demo
// scene as the root: a grid of coloured quads and images with tweens running. Used by the
// golden-image test's reference picture and for looking at the engine by eye:
//   build/default/bench/bench_scene                      (a window)
//   build/default/bench/bench_scene --headless --frames 30 --size 160x240 --screenshot scene.png
#include "../tests/engine/support/DemoScene.h"
#include "engine/play/EngineRunner.h"

int main(int argc, char** argv) {
    return engine::play::EngineRunner::run(argc, argv, "scene", zavtest::DemoScene::rootClass(),
                                           zavtest::DemoScene::STAGE_COLOR);
}
