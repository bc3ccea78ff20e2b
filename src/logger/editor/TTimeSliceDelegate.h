#pragma once
// Paints the cells of the time-slice grid: captions in row 0 and column 0 bold and centred,
// cells whose working value differs from the logger's yellow.

#include "logger/model/TConfigState.h"

#include <QFont>
#include <QStyledItemDelegate>

#include <array>
#include <optional>

class TTimeSliceDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using TFlags = std::array<std::array<bool, VKR_TIME_SLICE_COLS>, VKR_TIME_SLICE_ROWS>;

    // flags is read at every paint (the window's bTSlices); it must outlive the delegate's use.
    explicit TTimeSliceDelegate(const TFlags *flags, QObject *parent = nullptr);

    // The cells take the size of this font (the page's label font); the face stays Tahoma.
    void SetSizeFont(const QFont &font);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool IsFlagged(const QModelIndex &index) const;
    QFont CellFont(const QStyleOptionViewItem &option, bool caption) const;

    const TFlags *m_flags;
    std::optional<QFont> m_sizeFont;
};
