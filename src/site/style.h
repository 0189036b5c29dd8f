// The one stylesheet of the results site: a named font with generic
// fallbacks, text that reads without colour (every colour that carries a
// meaning stands beside a word), tables that scroll in their own region so
// that no page scrolls sideways on a screen 360 pixels wide, and a form for
// print. Tested by the browser checks (tests/browser) on the sites of
// tests/e2e/site_e2e_test.cpp.
#ifndef ZMK_SITE_STYLE_H_
#define ZMK_SITE_STYLE_H_

namespace zmk {

// The bytes of style.css.
const char* SiteStylesheet();

}  // namespace zmk

#endif  // ZMK_SITE_STYLE_H_
