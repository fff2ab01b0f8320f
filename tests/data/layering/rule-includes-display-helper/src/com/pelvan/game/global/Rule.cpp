// A rule that includes a display helper the screens share: the layering check fails on it.
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
