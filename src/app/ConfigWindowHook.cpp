#include "app/ConfigWindowHook.h"

namespace {

IConfigWindow *gConfigForm = nullptr;

}  // namespace

TConfigFormStandIn &ConfigFormStandIn()
{
    static TConfigFormStandIn standIn;
    return standIn;
}

IConfigWindow &ConfigForm()
{
    return gConfigForm ? *gConfigForm : ConfigFormStandIn();
}

void SetConfigForm(IConfigWindow *w)
{
    gConfigForm = w;
}
