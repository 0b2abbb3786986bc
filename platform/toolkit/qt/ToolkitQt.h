// The Qt widgets behind the toolkit's controls and forms, for what drives or photographs the
// window through Qt itself: the window's tests and the screenshot program. The form code
// never includes it; it knows only Toolkit.h.
#pragma once

class QWidget;
class TControl;
class TForm;

QWidget* QtWidget(const TControl* control);
QWidget* QtWidget(const TForm* form);
