/*
 * Registers the marker interfaces; the Base entries link services and providers to IBXInjectable,
 * so assignability queries from classes registered under them can reach it.
 */
#include "framework/core/injection/IBXInjectable.h"

namespace brevix {

const platform::Registered IBXInjectable::registration_ = platform::Reflect<IBXInjectable>("IBXInjectable").Register();
const platform::Registered IBXService::registration_ =
    platform::Reflect<IBXService>("IBXService").Base<IBXInjectable>().Register();
const platform::Registered IBXProvider::registration_ =
    platform::Reflect<IBXProvider>("IBXProvider").Base<IBXInjectable>().Register();

}  // namespace brevix
