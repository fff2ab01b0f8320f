# zav_embed_documents(target dir)
# Compiles every .xml file of `dir` into `target` as the bundle "assets::EmbeddedDocuments" (see
# cmake/EmbeddedBundle.cmake), one byte-buffer member per document named after the file
# (initWord.xml -> "initWord"), read through com::pelvan::game::manager::EmbeddedDocuments. A new
# document configures again; a changed one is compiled in again by the build.
include(${CMAKE_CURRENT_LIST_DIR}/EmbeddedBundle.cmake)
function(zav_embed_documents target dir)
  file(GLOB docs CONFIGURE_DEPENDS ${dir}/*.xml)
  list(SORT docs)
  zav_embed_bundle(${target}
    NAME assets::EmbeddedDocuments
    FUNCTION com::pelvan::game::manager::EmbeddedDocuments::bundle
    HEADER com/pelvan/game/manager/EmbeddedDocuments.h
    CONSTANTS ${docs})
endfunction()
