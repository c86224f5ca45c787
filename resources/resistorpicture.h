#ifndef RESOURCES_RESISTORPICTURE_H
#define RESOURCES_RESISTORPICTURE_H

#include <QImage>
#include <QSize>

// The window's resistor picture, drawn: resistor.jpg is this drawing at a scale of 1, and the
// window draws it afresh at a higher device pixel ratio so that it stays crisp.
namespace Resources {

inline constexpr QSize PictureSize(96, 329);

// The picture at `scale` device pixels per pixel, with that device pixel ratio.
QImage resistorPicture(qreal scale);

} // namespace Resources

#endif
