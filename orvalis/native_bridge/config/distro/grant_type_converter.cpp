#include "orvalis/native_bridge/config/distro/grant_type_converter.h"

#include "orvalis/native_bridge/files/json_util.h"

namespace CoreKit::Config {

void GrantTypeConverter::ReadJson(const json::Value& value, std::shared_ptr<IGrantType>& target,
                                  json::Reader& reader) const {
  if (value.IsNull()) return target.reset();

  const json::Value* type = reader.ExpectObject(value).Find("type");
  if (type && type->Text() == PasswordAuthGrantType::kType) {
    target = std::make_shared<PasswordAuthGrantType>(reader.ReadNew<PasswordAuthGrantType>(value));
  } else {
    target = std::make_shared<NativeAuthGrantType>(reader.ReadNew<NativeAuthGrantType>(value));
  }
}

}  // namespace CoreKit::Config

namespace CoreKit::Util {

// Here, beside the converter that it names, so that files/ stands below config/.
json::Settings JsonUtil::ReadSettings() {
  return {.Converters = {std::make_shared<Config::GrantTypeConverter>()}, .TypeNames = true};
}

}  // namespace CoreKit::Util
