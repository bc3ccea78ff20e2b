/*
 * Holds one window pointer without owning it, null until set.
 */
#include "app/ConfigWindowHook.h"

namespace {

IConfigWindow *gConfigForm = nullptr;

}  // namespace

IConfigWindow *ConfigForm()
{
    return gConfigForm;
}

void SetConfigForm(IConfigWindow *w)
{
    gConfigForm = w;
}
