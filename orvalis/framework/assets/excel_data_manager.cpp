/*
 * Looks a table up by name in the map and, on a miss, blocks while it loads and files the result.
 */
#include "orvalis/framework/assets/excel_data_manager.h"

#include "orvalis/framework/assets/flat_assets.h"

namespace brinnet {

const std::shared_ptr<const Orvalis::assets::Asset>& ExcelDataManager::Find(std::string_view excelName) {
  if (const auto known = m_excelData.find(excelName); known != m_excelData.end()) return known->second;
  auto table =
      AssetManagement::FlatAssets::LoadAsset<Orvalis::assets::Asset>(m_excelPath + std::string(excelName) + ".asset");
  // A null result is filed too, which stops a retry. Map nodes stay put, so the returned reference
  // survives later insertions.
  return m_excelData.emplace(std::string(excelName), std::move(table)).first->second;
}

}  // namespace brinnet
