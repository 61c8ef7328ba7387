#include "app/toolkitstart.h"

#include "platform/linux/fontconfigstartup.h"

#include <cstdlib>

namespace {

const char kInputModule[] = "QT_IM_MODULE";

} // namespace

ToolkitStart::ToolkitStart(LaunchMode mode)
{
    if (mode != LaunchMode::Counter)
        return;
    if (const char *module = std::getenv(kInputModule))
        m_inputModule = module;
    setenv(kInputModule, "none", 1);
    m_inputMethodOff = true;
}

void ToolkitStart::started()
{
    if (m_inputMethodOff) {
        if (m_inputModule)
            setenv(kInputModule, m_inputModule->c_str(), 1);
        else
            unsetenv(kInputModule);
        m_inputMethodOff = false;
    }
    LoadFontConfiguration();
}
