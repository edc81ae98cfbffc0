/*
 * Registers two empty bases by name, without any base or field of their own.
 */
#include "framework/core/keys/BXData.h"

namespace brevix {

const platform::Registered BXData::registration_ = platform::Reflect<BXData>("BXData").Register();
const platform::Registered BXModel::registration_ = platform::Reflect<BXModel>("BXModel").Register();

}  // namespace brevix
