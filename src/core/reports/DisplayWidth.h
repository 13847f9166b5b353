#pragma once
// How many columns of a fixed-pitch page a text takes: ideographs and other wide or full-width
// characters take two, combining marks and invisible format characters none.

#include <QStringView>

namespace quorvex
{

int CharacterWidth(char32_t code);
int DisplayWidth(QStringView text);

} // namespace quorvex
