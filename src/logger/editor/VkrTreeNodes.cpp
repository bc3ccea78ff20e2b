#include "logger/editor/VkrTreeNodes.h"
