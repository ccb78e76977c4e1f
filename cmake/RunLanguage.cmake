# Included by the scripts that run the app for a test. The app shows the parents' texts in the
# language of the locale settings (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); the tests expect them as
# written, in English, whatever the locale of the machine: the settings are cleared, and a test
# that wants a language gives -DLOCALE= (LANG for the run) or the app's --language.
foreach(setting LANGUAGE LC_ALL LC_MESSAGES LANG)
  unset(ENV{${setting}})
endforeach()
if(DEFINED LOCALE)
  set(ENV{LANG} ${LOCALE})
endif()
