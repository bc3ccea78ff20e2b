#pragma once

// Names the calling thread for debuggers; Linux keeps at most 15 characters, so longer names are cut.
void SetCurrentThreadName(const char *name);
