#pragma once
// Choice lists filled from the constant text tables: row i of the table becomes item i, so a
// stored index selects its row.
#include "core/TextTable.h"

#include <QComboBox>

template <std::size_t N>
void AddTextTableRows(QComboBox *combo, const TextTable<N> &table)
{
    for (int i = 0; i < table.Count(); ++i)
        combo->addItem(table.Text(i));
}
