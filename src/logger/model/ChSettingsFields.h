#pragma once
// The fields of the channel settings frame as a table: which control edits which fields of the
// channel record, how the record shows in it, how its text or item goes back into the record, and
// when the working copy differs from the logger's copy. A control stores only its own fields, and
// a text that is no number or does not fit its field is refused, the record keeping its value.

#include "logger/model/VkrTypes.h"

#include <QString>
#include <QStringList>

#include <span>

enum class ChFieldKind { Edit, ReadOnlyEdit, Combo, CheckBox };

enum class ChStoreResult { Stored, Kept, NotANumber, OutOfRange };

struct ChSettingsField {
    const char *control;
    const char *label;  // nullptr for the check boxes
    ChFieldKind kind;
    int maxLength;                                           // edits: characters, 0 for no limit
    QStringList (*items)();                                  // combos: the rows in the marker's language
    QString (*text)(const ChannelDesc_t &);                  // edits
    int (*index)(const ChannelDesc_t &);                     // combos (-1: none) and check boxes
    ChStoreResult (*store)(ChannelDesc_t &, const QString &, int);  // nullptr: the control stores nothing
    bool (*differs)(const ChannelDesc_t &, const ChannelDesc_t &);
};

std::span<const ChSettingsField> ChSettingsFields();
// The row of a control, or nullptr.
const ChSettingsField *ChSettingsFieldOf(const QString &sControl);

// Stores one control's text (edits) or item index (combos, check boxes: 1 checked) into the record.
ChStoreResult StoreChSettingsField(ChannelDesc_t &ch, const QString &sControl, const QString &sText, int iIndex);

// The polynomial edit's text (all five coefficients, 15 decimals) and its hint (the terms not 0).
QString PolynomEditText(const ChannelDesc_t &ch);
QString PolynomHintText(const ChannelDesc_t &ch);

// The pre-scale text the synchronous-serial code implies.
QString SyncSerialPreScaleText(int iItem);

// Default web display control of a measured-value type.
int Get_WebCtrl_TypeIndex(int iTX83_Type_Index);
