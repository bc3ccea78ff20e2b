#pragma once
// The channel tree's images, drawn here: a channel kind with its MIN/MAX marks (index 0 to 8) and
// the state image (1: differs from the logger's copy).

#include <QIcon>

// State image beside the node image; stateIndex -1 leaves its place blank. The selected image is
// shown while the node is selected.
QIcon VkrTreeNodeIcon(int stateIndex, int imageIndex, int selectedImageIndex);
