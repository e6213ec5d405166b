# Turns every picture of resources/bitmaps/ into a C++ array compiled into
# owezap_windows (resources/bitmaps.cpp registers them by name).
file(GLOB OWEZAP_BITMAP_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/resources/bitmaps/*.bmp ${CMAKE_SOURCE_DIR}/resources/bitmaps/*.png)
foreach(bitmapFile ${OWEZAP_BITMAP_FILES})
  get_filename_component(bitmapName ${bitmapFile} NAME_WE)
  set(generated ${CMAKE_BINARY_DIR}/generated/bitmaps/${bitmapName}.cpp)
  add_custom_command(OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${bitmapFile} -DOUTPUT=${generated}
            -DSYMBOL=${bitmapName}Bitmap -P ${CMAKE_SOURCE_DIR}/resources/embed_bitmap.cmake
    DEPENDS ${bitmapFile} ${CMAKE_SOURCE_DIR}/resources/embed_bitmap.cmake
    COMMENT "Embedding bitmap ${bitmapName}")
  target_sources(owezap_windows PRIVATE ${generated})
endforeach()
