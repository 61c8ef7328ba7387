#include "platform/drives.h"

std::string VolumeDisplayName(const Volume &volume)
{
    return volume.label.empty() ? volume.root : volume.label + " (" + volume.root + ")";
}
