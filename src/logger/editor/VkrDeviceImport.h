#pragma once
// Importing a device description file into the running program and into the application-data
// folder, where the next start finds it again.

#include <QString>

class IPrompts;
class TIniDeviceList;

enum class TDeviceImportResult { Invalid, Duplicate, Declined, CopyFailed, Imported };

// Reads and checks the file, asks the user, copies the file into the list's application-data
// folder (replacing a file of that name) and only then appends the description to the list. Every
// refusal and failure is told through prompts; the list and the folder are unchanged then.
TDeviceImportResult ImportDeviceDescription(TIniDeviceList &list, const QString &sPath, IPrompts &prompts);
