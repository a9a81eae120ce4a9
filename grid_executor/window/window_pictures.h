#pragma once
// The small pictures of the main window, drawn with QPainter: the speed and stop buttons of the
// tool bar, the four images of the main menu with their grey versions, and the window icon.

#include <QIcon>
#include <QImage>
#include <array>

constexpr int PictureSize = 16;

// Tool-bar images, from left: one, two and three green triangles, the red STOP octagon.
std::array<QImage, 4> MakeToolBarImages();

// Main-menu images: 0 a yin-yang sign, 2 a page of coloured text lines, 4 a green triangle,
// 6 a question mark on a blue square; each odd image is the grey version of the one before it.
std::array<QImage, 8> MakeMenuImages();

// A grey version of a picture, for disabled items.
QImage GreyPicture(const QImage& image);

QIcon MakeWindowIcon();
