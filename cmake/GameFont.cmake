# The game's own font, made at build time from the Noto Sans CJK collection that scripts/setup.sh
# installs: the Simplified Chinese face (the one every language is drawn with), regular and bold,
# cut down to the characters of the string tables plus Latin. Generated rather than kept in the
# repository, so a changed string table can never ship with a font that lacks its new characters.
# They land in the generated assets' Fonts folder, which is installed beside the assets.
set(TORVANE_FONT_DIR ${TORVANE_GENERATED_ASSETS_DIR}/Fonts)
set(TORVANE_NOTO_CJK_DIR /usr/share/fonts/opentype/noto CACHE PATH "where NotoSansCJK-Regular.ttc and -Bold.ttc are")

# fontTools comes from Debian (python3-fonttools): the system interpreter has it, a user's own
# Python on the PATH may not.
find_program(_path_python NAMES python3 NO_CACHE)
set(_font_python "")
foreach(candidate /usr/bin/python3 ${_path_python})
  if(EXISTS ${candidate})
    execute_process(COMMAND ${candidate} -c "import fontTools.subset" RESULT_VARIABLE _no_fonttools
                    OUTPUT_QUIET ERROR_QUIET)
    if(_no_fonttools EQUAL 0)
      set(_font_python ${candidate})
      break()
    endif()
  endif()
endforeach()
if(NOT _font_python)
  message(FATAL_ERROR "no Python with fontTools (python3-fonttools): run scripts/setup.sh")
endif()
set(TORVANE_FONT_PYTHON ${_font_python} CACHE INTERNAL "the Python that makes and checks the font")

file(GLOB TORVANE_STRING_TABLES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/Strings/*.txt)
set(TORVANE_FONT_FILES "")
foreach(style Regular Bold)
  set(collection ${TORVANE_NOTO_CJK_DIR}/NotoSansCJK-${style}.ttc)
  if(NOT EXISTS ${collection})
    message(FATAL_ERROR "${collection} is missing (fonts-noto-cjk): run scripts/setup.sh")
  endif()
  set(out ${TORVANE_FONT_DIR}/NotoSansCJKsc-${style}-Subset.otf)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TORVANE_FONT_DIR}
    COMMAND ${TORVANE_FONT_PYTHON} ${PROJECT_SOURCE_DIR}/tools/font_subset.py --font ${collection} --face 2
            --out ${out} ${TORVANE_STRING_TABLES}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/font_subset.py ${TORVANE_STRING_TABLES} ${collection}
    COMMENT "Cutting the game's ${style} font out of ${collection}"
    VERBATIM)
  list(APPEND TORVANE_FONT_FILES ${out})
endforeach()
add_custom_target(torvane_font ALL DEPENDS ${TORVANE_FONT_FILES})
