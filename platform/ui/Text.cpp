/*
 * Registers the label's text, font, size, alignment and line wrapping as named fields on top of
 * those of Graphic; the accessors are defined inline in the class.
 */
#include "platform/ui/Text.h"

namespace platform::ui {

const Registered Text::registration_ = Reflect<Text>("Text")
                                           .Base<Graphic>()
                                           .Field("text", &Text::text_)
                                           .Field("font", &Text::font_)
                                           .Field("fontSize", &Text::fontSize_)
                                           .Field("alignment", &Text::alignment_)
                                           .Field("wrapLines", &Text::wrapLines_)
                                           .Register();

}  // namespace platform::ui
