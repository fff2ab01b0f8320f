// An engine class that reaches the scripted-play harness above it: the layering check refuses it.
#include "engine/play/PlayRunner.h"
