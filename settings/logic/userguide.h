#pragma once
// What the settings window says when its Help menu finds no user guide "README.TXT".

#include <string>

// The message box text when the user guide is found nowhere: it names the program's folder
// (UTF-8, as shown), where a copy of the guide would be found.
std::string MissingUserGuideText(const std::string &programFolder);
