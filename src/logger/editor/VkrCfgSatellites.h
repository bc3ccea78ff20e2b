#pragma once
// What the configuration window does with its two satellite windows, the terminal-strip view and
// the archive window (the instances of EditorForms.h); each call does nothing while a satellite
// does not exist.

#include "logger/model/TConfigState.h"

#include <QList>

class QWidget;

// Shows the terminal-strip view beside the window, not modally (the window's show handler); the
// view stays off the widgets in keepClear (the window's Ok button).
void ShowCfgViewBeside(QWidget &cfgWindow, const QList<const QWidget *> &keepClear);
// Places the view beside the window again (after the window was moved or resized).
void PlaceCfgViewBeside(const QWidget &cfgWindow, const QList<const QWidget *> &keepClear);
// Marks the terminals of a tree node: (channel, -1) for a channel node, (-1, device) for a device
// node, (-1, -1) for any other node; the working copy's lists give the wiring.
void MarkCfgViewSelection(int iChInd, int iDevInd, TConfigState &state);
// Fills the archive window from the working channel list and shows it without blocking; the
// caller has renumbered the archives (by generating the configuration text) first.
void ShowArchCfgWindow(QWidget &cfgWindow, tChannelDescList &channels);
// Closes both satellites (the window's close handler).
void CloseCfgSatellites();
