#include "desktop/paint/fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include "desktop/owned.h"
#include "orvalis/base/io/file.h"

namespace Orvalis::desktop {
namespace {

constexpr const char* kFamily = "WenQuanYi Micro Hei";

// The family has no bold face, so its outlines are thickened.
constexpr const char* kRules = R"(<fontconfig>
  <match target="font">
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden"><bool>true</bool></edit>
  </match>
</fontconfig>)";

const FcChar8* FcText(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

// Fontconfig has one configuration per process. Unless ours is in place first, Pango has it scan the machine's fonts.
void ConfigureFontconfig() {
  const Owned<FcConfig, FcConfigDestroy> config(FcConfigCreate());
  FcConfigParseAndLoadFromMemory(config.get(), FcText(kRules), FcTrue);
  FcConfigAppFontAddFile(config.get(), FcText(ORVALIS_FONT));
  const FcFontSet* fonts = FcConfigGetFonts(config.get(), FcSetApplication);
  if (!fonts || fonts->nfont == 0) {
    throw io::IoError("load the font", ORVALIS_FONT, std::make_error_code(std::errc::no_such_file_or_directory));
  }
  FcConfigSetCurrent(config.get());
}

PangoContext* CreateContext() {
  ConfigureFontconfig();
  const Owned<PangoFontMap, g_object_unref> map(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
  PangoContext* context = pango_font_map_create_context(map.get());

  const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options.get());
  pango_context_set_round_glyph_positions(context, FALSE);
  pango_context_set_language(context, pango_language_from_string("en"));
  pango_font_description_set_family_static(pango_context_get_font_description(context), kFamily);
  return context;
}

}  // namespace

// Never freed: Pango's own threads may still hold the font map, and would take it apart while the process exits.
PangoContext* Fonts() {
  static PangoContext* const context = CreateContext();
  return context;
}

}  // namespace Orvalis::desktop
