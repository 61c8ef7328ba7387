#pragma once
// Program paths set by the test: the executable, the program folder (ending in "/"), where
// shipped files are found (empty: nowhere), the program's page and who may change the program.

#include "platform/programpaths.h"

#include <string>

class FakeProgramPaths : public ProgramPaths {
  public:
    std::string executable = "/opt/dodivaza/dodivaza";
    std::string folder = "/opt/dodivaza/";
    std::string shippedFolder;  // ending in "/"; empty when no shipped file is there
    std::string page;           // the program's page; empty: none
    ProgramFolderAccess access; // as nothing known: another user's, changeable by anyone

    std::string executablePath() const override { return executable; }
    std::string programFolder() const override { return folder; }
    std::string shippedFile(const std::string &name) const override
    {
        return shippedFolder.empty() ? std::string() : shippedFolder + name;
    }
    std::string programPage() const override { return page; }
    ProgramFolderAccess programFolderAccess() const override { return access; }
};
