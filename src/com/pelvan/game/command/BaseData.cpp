/*
 * Turns a configuration entry into a definition record by copying its text columns once, at
 * construction; a later change to the entry shows through dataObj but not in the copied fields.
 */
#include "com/pelvan/game/command/BaseData.h"

#include "com/pelvan/utils/NumberRules.h"

namespace com::pelvan::game::command {

using com::pelvan::utils::NumberRules;

BaseData::BaseData(const platform::Value& entry)
    : kind(NumberRules::readText(entry[DATA_KIND])),
      type(NumberRules::readText(entry[DATA_TYPE])),
      id(NumberRules::readText(entry[DATA_ID])),
      name(NumberRules::readText(entry[DATA_NAME])),
      info(NumberRules::readText(entry[DATA_INFO])),
      origin(NumberRules::readText(entry[DATA_ORIGIN])),
      dataObj(entry) {}

BaseData::~BaseData() = default;

}  // namespace com::pelvan::game::command
