# Unity builds (CMAKE_UNITY_BUILD, on in the default and web presets): each
# target's sources compile in batches, one translation unit per batch, so the
# headers its files share (the standard library, glm, nlohmann/json, gtest, the
# engine's own) are parsed once per batch rather than once per file. Most of a
# file's compile time is those headers, so this more than halves the build.
#
# A batch is a single file to the compiler: two .cpp files of one target may
# not both define the same file-local name (a function or constant in an
# anonymous namespace, a static). The files below do, so each compiles on its
# own, outside the batches. A new clash shows as a redefinition or an ambiguous
# reference between two files of one target: give one of the names a more
# telling spelling, or add the file here.
set(HOSEPLAY_UNITY_SOLO
  # S(): each keeps its subsystem's state behind the same accessor.
  engine/core/SceneManager.cpp
  engine/core/Screen.cpp
  engine/core/Time.cpp
  engine/physics/Rigidbody.cpp        # ToB2(), as PhysicsWorld.cpp
  engine/render/ShapeRenderer.cpp     # kPi, as DrawContext.cpp
  # Colours named for their role (kInk, kRim, kMetal) in more than one file.
  content/samples/UiGallery.cpp
  content/scenes/StageDevelopPanel.cpp
  content/scenes/StageHud.cpp
  content/screens/Overlays.cpp
  content/screens/ReviewScreen.cpp
  content/screens/ShopScreen.cpp
  content/screens/TitleScreen.cpp
  content/templates/Avatars.cpp
  content/templates/Drop.cpp
  content/templates/Enemies.cpp
  content/templates/Gun.cpp
  # Test helpers and constants of the same name in more than one test file.
  tests/engine/anim/AnimatorTest.cpp
  tests/engine/audio/AudioSourceTest.cpp
  tests/engine/core/CoroutineTest.cpp
  tests/engine/render/GeometryCaptureTest.cpp
  tests/game/lib/ViewHelpersTest.cpp
  tests/game/stage/LayerStageTest.cpp
  tests/content/scenes/StageResultsTest.cpp
  tests/content/screens/SoundSwitchesTest.cpp)

# Marks the files above in every folder that builds targets. Source file
# properties belong to the folder whose CMakeLists.txt made the target, so this
# runs after all of them (at the end of the top CMakeLists.txt).
function(hoseplay_unity_keep_apart)
  set(folders ${PROJECT_SOURCE_DIR})
  set(queue ${PROJECT_SOURCE_DIR})
  while(queue)
    list(POP_FRONT queue dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subdirs})
    list(APPEND queue ${subdirs})
  endwhile()
  list(TRANSFORM HOSEPLAY_UNITY_SOLO PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE files)
  set_source_files_properties(${files} DIRECTORY ${folders} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
