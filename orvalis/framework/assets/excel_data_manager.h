#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"
#include "orvalis/base/type_name.h"
#include "orvalis/framework/singleton.h"
#include "orvalis/platform/assets/asset.h"

namespace brinnet {

/// The game's data tables, each a data asset at "ExcelAssets/" + name + ".asset", loaded once and kept. Main thread
/// only; a first request blocks until the table has loaded.
class ORVALIS_API ExcelDataManager : public Singleton<ExcelDataManager> {
 public:
  /// None for a table that cannot be loaded, now and on every later call. Throws `InvalidCastError` for a table of
  /// another type.
  template <class T>
  std::shared_ptr<const T> GetData(std::string_view excelName) {
    const std::shared_ptr<const Orvalis::assets::Asset>& table = Find(excelName);
    if (!table) return nullptr;
    if (auto typed = table->As<T>()) return typed;
    throw Orvalis::InvalidCastError("The table \"" + std::string(excelName) + "\" is no " + Orvalis::TypeName<T>() +
                                    ".");
  }

 private:
  const std::shared_ptr<const Orvalis::assets::Asset>& Find(std::string_view excelName);

  std::string m_excelPath = "ExcelAssets/";
  std::map<std::string, std::shared_ptr<const Orvalis::assets::Asset>, std::less<>> m_excelData;
};

}  // namespace brinnet
