#pragma once
// The look of the keyboard focus on push buttons: a dotted rectangle inside
// the focused button, its text's colour. The platform's own style frames a
// focused button as it frames the default one, so that Tab onto OK showed
// nothing and a focused Cancel looked like a second default button; the
// default button keeps its frame and nothing else.
#include <QProxyStyle>

namespace vq {

class FocusMarkStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

// Makes it the application's style (over the platform's own).
void UseFocusMarkStyle();

} // namespace vq
