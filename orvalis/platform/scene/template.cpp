/*
 * Turns a template's text into a dormant tree of scene objects, and a theme's text into its
 * colours and styles. `LoadTemplate` parses the document, lays it over the theme's styles and
 * hands the result to `TreeBuilder`, which creates the objects and components before it fills any
 * component's fields. Errors gain context on their way out: `ParseFile` adds the file, `Blame`
 * adds the node's path and the key, and `LoadTemplate` destroys the unfinished tree and joins
 * these into one `TemplateError`.
 */
#include "orvalis/platform/scene/template.h"

#include <fmt/core.h>

#include <vector>

#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/scene/internal/styling.h"
#include "orvalis/platform/scene/transform.h"

namespace Orvalis {
namespace {

using internal::NodeError;

json::Value ParseFile(std::string_view text, std::string_view file) {
  try {
    return json::Parse(text);
  } catch (const json::Error& error) {
    throw TemplateError(fmt::format("{}: {}", file, error.Message()));
  }
}

std::string StemOf(std::string_view file) {
  // Without a slash, `rfind` returns `npos`, and adding 1 wraps to 0, so nothing is cut.
  file.remove_prefix(file.rfind('/') + 1);
  // The order matters: "ui/Shop.template.json" loses ".json" first and only then ends with
  // ".template", which leaves "Shop".
  for (const std::string_view suffix : {".json", ".template"}) {
    if (file.ends_with(suffix)) file.remove_suffix(suffix.size());
  }
  return std::string(file);
}

template <class T>
T ValueOf(const json::Value& value, T preset = {}) {
  json::Fill(value, preset);
  return preset;
}

/// Makes all nodes and components first and reads the fields afterwards, so that a handle may point forward.
class TreeBuilder {
 public:
  TreeBuilder(SceneObject& root, const Theme& theme) : root_(root), theme_(theme) {}

  void Build(const json::Object& node) {
    BuildNode(root_, node, "");
    for (const Unread& each : unread_) Blame(each.Path, each.ClassName, [&] { ReadFields(each); });
  }

 private:
  // `Fields` points into the node tree given to `Build`, so that tree must stay alive and
  // unchanged until `Build` returns.
  struct Unread {
    Handle<Component> Target;
    std::string ClassName;
    const json::Value* Fields;
    std::string Path;
  };

  // Wraps one step at a time. The recursion into children runs outside any step, so a message gets
  // its path and key once.
  static void Blame(const std::string& path, std::string_view key, const std::function<void()>& step) {
    try {
      step();
    } catch (const Error& error) {
      throw NodeError(path, fmt::format("\"{}\": {}", key, error.Message()));
    }
  }

  void BuildNode(SceneObject& object, const json::Object& node, const std::string& path) {
    for (const json::Member& member : node) {
      // Children wait until the loop is done, so a node's own components exist before its children
      // do, wherever "children" stands in the file.
      if (member.Key == "children" || member.Key == "note") continue;
      Blame(path, member.Key, [&] {
        if (!SetProperty(object, member)) AddComponents(object, member, path);
      });
    }
    const json::Value* children = node.Find("children");
    if (!children) return;
    for (const json::Value& child : children->AsArray()) {
      const std::string& name = child.Find("name")->AsString();
      std::string childPath = path + '/';
      BuildNode(*SceneObject::Create(name, object), child.AsObject(), childPath += name);
    }
  }

  // Returns false for a key that is no node property, which the caller then takes for a class
  // name.
  static bool SetProperty(SceneObject& object, const json::Member& member) {
    const auto& [key, value] = member;
    Transform& transform = object.GetTransform();
    if (key == "name") {
      object.SetName(value.AsString());
    } else if (key == "active") {
      object.SetActive(value.AsBool());
    } else if (key == "layer") {
      object.SetLayer(ValueOf<int>(value));
    } else if (key == "tag") {
      object.SetTag(value.AsString());
    } else if (key == "position") {
      // Stores the offset as written, so it makes no difference whether the component that anchors
      // the object is added before or after this key is read.
      transform.SetAnchoredPosition(ValueOf<Vector3>(value));
    } else if (key == "rotation") {
      transform.SetLocalAngles(ValueOf<Vector3>(value));
    } else if (key == "scale") {
      // A plain 2 becomes (2, 2, 2). A list is read over ones, so an axis that the read leaves
      // untouched keeps its size.
      transform.SetLocalScale(value.IsNumber() ? Vector3(ValueOf<float>(value)) : ValueOf(value, Vector3(1)));
    } else {
      return false;
    }
    return true;
  }

  void AddComponents(SceneObject& object, const json::Member& member, const std::string& path) {
    const auto& [className, value] = member;
    // Returns before the class is looked up, so null adds nothing even under an unknown class
    // name.
    if (value.IsNull()) return;
    // A single value is viewed as a span of one. Nothing is copied, so `&fields` points into the
    // document in both cases.
    for (const json::Value& fields : value.IsArray() ? std::span(value.AsArray()) : std::span(&value, 1)) {
      unread_.push_back({object.AddComponent(className), className, &fields, path});
    }
  }

  void ReadFields(const Unread& unread) const {
    json::Value fields = internal::ApplyColors(*unread.Fields, theme_);
    if (const json::Value* enabled = fields.Find("enabled")) unread.Target->SetEnabled(enabled->AsBool());
    // The reader refuses unknown members and "enabled" belongs to the component, not to the
    // class's fields, so it has to go first.
    fields.AsObject().Erase("enabled");

    const json::Settings settings{.RefuseUnknownMembers = true,
                                  .Context = internal::TemplatePlace{&root_, &unread.Target->Object()}};
    json::Reader reader(settings);
    if (const auto read = ComponentRegistry::Current().Get(unread.ClassName).ReadFields) {
      read(fields, *unread.Target, reader);
    } else if (!fields.AsObject().empty()) {
      // Such a class still accepts {} and {"enabled": false}, since "enabled" is gone by now.
      throw FormatError("The class has no fields.");
    }
  }

  SceneObject& root_;
  const Theme& theme_;
  std::vector<Unread> unread_;
};

}  // namespace

Theme Theme::Parse(std::string_view text, std::string_view file) {
  const json::Value document = ParseFile(text, file);
  if (!document.IsObject()) throw TemplateError(fmt::format("{}: A theme must be an object.", file));
  Theme theme;
  for (const auto& [key, value] : document.AsObject()) {
    if (key == "note") continue;
    if ((key != "colors" && key != "styles") || !value.IsObject()) {
      throw TemplateError(fmt::format("{}: \"{}\": A theme holds the objects \"colors\" and \"styles\".", file, key));
    }
    (key == "colors" ? theme.colors_ : theme.styles_) = value.AsObject();
  }
  return theme;
}

Handle<SceneObject> LoadTemplate(std::string_view text, std::string_view file, const Theme& theme) {
  const json::Value document = ParseFile(text, file);
  const json::Value* name = document.Find("name");
  // A name that is not a string is passed over here; `SetProperty` meets it again during the
  // build.
  const std::string rootName = name && name->IsString() ? name->AsString() : StemOf(file);
  const auto root = SceneObject::CreateDormant(rootName);
  try {
    TreeBuilder(*root, theme).Build(internal::ApplyStyles(document, theme));
    return root;
  } catch (const NodeError& error) {
    root->Destroy();
    // The path is empty for the root and begins with "/" below it, so the two join to, say,
    // "Shop/Title".
    throw TemplateError(fmt::format("{}, node \"{}{}\": {}", file, rootName, error.Path, error.Message()));
  } catch (...) {
    root->Destroy();
    throw;
  }
}

}  // namespace Orvalis
