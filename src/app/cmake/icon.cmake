# The program's icon, from the sizes installed for the desktop.
set(icon_files "")
foreach(size 16 32 48 256)
  set(file ${PROJECT_SOURCE_DIR}/packaging/icons/hicolor/${size}x${size}/apps/org.orvantis.Orvantis.png)
  set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS icons/orvantis-${size}.png)
  list(APPEND icon_files ${file})
endforeach()
qt_add_resources(orvantis-app "orvantis_icon" PREFIX "/" FILES ${icon_files})
