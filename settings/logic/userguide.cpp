/*
 * Builds the missing-guide message around the folder name as given.
 */
#include "settings/logic/userguide.h"

std::string MissingUserGuideText(const std::string &programFolder)
{
    return "説明書（README.TXT）が見つかりません。\n" + programFolder +
           " に置くと、ここから開けます。";
}
