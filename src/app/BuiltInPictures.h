#pragma once
#include <QImage>

#include <memory>

// The built-in pictures of the results grid, drawn once: the ultrasonic sensor family, and the
// family's models with the wind-speed sensor.
std::shared_ptr<QImage> ZentoSensorUS_DevPicture();
std::shared_ptr<QImage> ZentoSensorUS_WSS_DevPicture();
