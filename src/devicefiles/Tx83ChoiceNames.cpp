#include "devicefiles/Tx83ChoiceNames.h"

#include "ui/Language.h"

// Stand-in until the shared type and unit tables arrive: the ids without their names.
QStringList Tx83TypeNames()
{
    QStringList names;
    for (int i = 0; i < 52; ++i)
        names.append(QString::number(i));
    return names;
}

QStringList Tx83UnitNames()
{
    QStringList names;
    for (int i = 0; i < 67; ++i)
        names.append(QString::number(i));
    return names;
}
