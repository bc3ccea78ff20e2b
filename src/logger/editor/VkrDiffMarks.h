#pragma once
// Where the working copy differs from the logger's copy: which general-settings, port, network
// and device controls are yellow, which time-slice cells are flagged, which tree nodes carry the
// changed state image. Pure functions over the window state; ApplyControlMarks alone touches
// widgets, so the window and its tests share one set of rules.

#include "logger/editor/VkrTreeNodes.h"
#include "logger/model/TConfigState.h"
#include "logger/model/VkrTypes.h"

#include <QString>

#include <utility>
#include <vector>

class QWidget;

// Control objectName and whether its value differs. Every control of a page is listed once, so a
// caller resets the equal ones as well.
using TVkrControlMarks = std::vector<std::pair<QString, bool>>;

// The general-settings, port and network controls, the "mm Config" button's Panel59 included.
TVkrControlMarks GenSettingsControlMarks(const tVKR_GeneralSettings &pc, const tVKR_GeneralSettings &logger);
// Flags the begin, end, output and display cells of the four time slices; captions never.
void SetTimeSliceFlags(TConfigState &s);

// The controls of the device page for one device entry.
TVkrControlMarks DevDescControlMarks(const DeviceDesc_t &pc, const DeviceDesc_t &logger);
// The same for the device on show; empty when none is (iDevDescInd outside 0..9).
TVkrControlMarks SelectedDevDescControlMarks(const TConfigState &s);

// Whether the settings group behind a data-less root differs; false for roles without a group.
bool CheckGeneralSettingsDifferencies(TVkrTreeRole role, const tVKR_GeneralSettings &pc,
                                      const tVKR_GeneralSettings &logger);

// Tree image of a channel by its type and its MIN/MAX channels; 0 for no list or no slot.
int GetImageIndexByChType(const tChannelDescList *channels, int index);

// A device or channel node whose entries differ (a channel also through its MIN or MAX channel),
// or a data-less root whose settings group differs.
bool IsTreeNodeChanged(const TVkrTreeNode &node, const TConfigState &s);
// Recomputes every node's state and selected image; a changed node also marks its parent and
// grandparent. The caller then takes the undo snapshot and repaints.
void UpdateTreeStateImages(TVkrTree &tree, const TConfigState &s);

// Colours the named children of root: edits and combo boxes the window colour or yellow, check
// boxes and panels the scroll-bar stand-in or a yellow background. Missing names are skipped.
void ApplyControlMarks(QWidget *root, const TVkrControlMarks &marks);
// Whether a control currently shows the difference colour.
bool IsControlMarked(const QWidget *w);
