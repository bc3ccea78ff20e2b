/*
 * Lists the type or unit names from the table of the current language. The language is read at
 * each call, so lists already filled need refilling after a change.
 */
#include "devicefiles/Tx83ChoiceNames.h"

#include "core/Tx83Names.h"
#include "ui/Language.h"

namespace {
template <typename Table>
QStringList texts(const Table &table)
{
    QStringList names;
    for (int i = 0; i < table.Count(); ++i)
        names.append(table.Text(i));
    return names;
}
}  // namespace

QStringList Tx83TypeNames()
{
    return texts(IsGermanLanguage() ? TX83_TypeID_List_DEU : TX83_TypeID_List_ENG);
}

QStringList Tx83UnitNames()
{
    return texts(IsGermanLanguage() ? TX83_UnitID_List_DEU : TX83_UnitID_List_ENG);
}
