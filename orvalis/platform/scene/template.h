#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/json/value.h"
#include "orvalis/platform/scene/scene_object.h"

/// A template is a JSON file that describes one node and, through it, a tree:
///
///     {"style": "window", "Dialog": {"title": "Title", "closeDelay": 0.5},
///      "children": [
///        {"name": "Title", "style": "heading", "position": [0, 120], "Text": {"color": "@accent"}},
///        {"name": "Busy", "active": false, "rotation": [0, 0, 45], "scale": 2, "Spinner": {}}]}
///
///   name       required, except on the root, which is otherwise named after the file
///   active     true unless given
///   layer      a number from 0 to 31
///   tag        a text
///   position   [x, y] or [x, y, z]; measured from the node's `Anchor` if it has one
///   rotation   [x, y, z] in degrees
///   scale      a number, [x, y] or [x, y, z]
///   style      the name of one of the theme's styles, or a list of such names
///   children   a list of nodes
///   note       anything; for the reader
///
/// Every other key is a class in the `ComponentRegistry`. Its value holds the component's `kFields` and perhaps
/// "enabled"; a list of such values adds several components of the class.
///
/// A handle field is a path from the node that carries the component: "Title", "../Close", "." for that node itself.
/// With a leading "/" it begins at the template's root. A text "@name" in a field stands for one of the theme's
/// colours; "@@" begins a text that really starts with "@".
namespace Orvalis {

/// A template or theme cannot be used. The message names the file and, where there is one, the node.
struct ORVALIS_API TemplateError : FormatError {
  using FormatError::FormatError;
};

/// What all templates share:
///
///     {"colors": {"accent": "#2F6FED"},
///      "styles": {"label": {"Text": {"size": 24}},
///                 "heading": {"style": "label", "Text": {"size": 36, "color": "@accent"}}}}
///
/// A style is a part of a node, and may itself have styles and children. A node is laid over its styles, and a later
/// style over an earlier one: objects merge member by member and children by name, any other value replaces what was
/// there, and null for a component drops it.
class ORVALIS_API Theme {
 public:
  /// No styles and no colours.
  Theme() = default;

  /// `file` is for messages. Throws `TemplateError`.
  static Theme Parse(std::string_view text, std::string_view file);

  /// Null when there is none of that name.
  const json::Value* FindColor(std::string_view name) const { return colors_.Find(name); }
  const json::Value* FindStyle(std::string_view name) const { return styles_.Find(name); }

 private:
  json::Object colors_;
  json::Object styles_;
};

/// Builds the dormant tree that `Instantiate` clones; destroy it when it is no longer needed. `file` is for messages
/// and the root's name. Throws `TemplateError`, and then leaves nothing behind. Main thread only.
ORVALIS_API Handle<SceneObject> LoadTemplate(std::string_view text, std::string_view file, const Theme& theme = {});

}  // namespace Orvalis
