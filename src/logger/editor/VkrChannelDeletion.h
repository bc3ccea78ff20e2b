#pragma once
// Deleting channels with their derived channels: which targets go, the names and references the
// window shows before it asks, and the deletion itself, highest slot first so that no deletion
// shifts a channel still to go.

#include "logger/model/VkrTypes.h"

#include <QString>

#include <vector>

// The page of the channel on show: the MIN page deletes only the MIN channel, the MAX page only
// the MAX channel, any other page the channel with both.
enum class TChDeletePage { Mean, Min, Max };

struct TChDeletePlan {
    int channel = -1;            // the channel on show
    std::vector<int> targets;      // what goes, highest slot first
    bool bChannelItself = false; // the channel on show goes as well
    QString sNames;              // each name after a line break
    QString sReferences;         // reference lines of the MIN, the MAX channel and the channel
};

// What deleting the channel on show removes. With bMinOnly or bMaxOnly (the "MIN" and "MAX" check
// boxes) only those derived channels go, whatever the page. An index outside 0..99 plans nothing.
TChDeletePlan PlanChannelDeletion(const tChannelDescList &channels, int channel, TChDeletePage page, bool bMinOnly,
                                  bool bMaxOnly, const QString &sLanguage);

// The caption and text of the question before the deletion.
QString DeleteChQuestionCaption();
QString DeleteChQuestionText(const TChDeletePlan &plan);

// Deletes the planned targets. Returns the slot the channel on show has afterwards, -1 when it went.
int ExecuteChannelDeletion(tChannelDescList &channels, const TChDeletePlan &plan);

// Deletes the MIN and/or MAX channel of base without asking, the higher slot first. Returns the
// deleted targets in the order deleted.
std::vector<int> DelChannel2(tChannelDescList &channels, bool bDelMin, bool bDelMax, int base);

// Appends one line per reference to channel index: channels derived from it, and formula operands
// naming it (" / RPN Formel"). True when there is one.
bool GetChReferences(const tChannelDescList &channels, int index, const QString &sLanguage, QString &sText);
