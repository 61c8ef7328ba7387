#pragma once
// Shell-open through the desktop (QDesktopServices, which asks xdg-open or the portal): an
// "http://" or "https://" address opens in the browser, anything else as a local file.

#include "platform/shellopen.h"

class QtShellOpener : public ShellOpener {
  public:
    bool open(const std::string &fileOrUrl) override;
};
