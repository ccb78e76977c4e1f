# Makes the resource folder of the parents' scripts: a copy of the build's (RESOURCES) in STAND_IN
# whose "Parents_Gate" template is the settings popup, and an empty data directory DATA_DIR.
# Called by CTest with -DRESOURCES= -DSTAND_IN= -DDATA_DIR=.
file(REMOVE_RECURSE ${STAND_IN} ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
file(COPY ${RESOURCES}/ DESTINATION ${STAND_IN})
file(COPY_FILE ${RESOURCES}/Prefabs/UIScreens/Settings_Screen.xml ${STAND_IN}/Prefabs/UIScreens/Parents_Gate.xml)
