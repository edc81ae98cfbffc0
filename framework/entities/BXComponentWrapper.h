#pragma once

#include "framework/entities/BXComponent.h"

// Declares and registers the wrapper `ComponentWrapper` (read from scene files
// as "_Component") of a component type, in the
// namespace where it is written:
//
//   BX_COMPONENT_WRAPPER(CraftResourcePoint);
//
// The registration runs when the module loads, so the header that holds the
// line must be included by at least one source file of the module.
#define BX_COMPONENT_WRAPPER(Component)                                      \
  class Component##Wrapper final : public ::brevix::BXComponent<Component> { \
   private:                                                                  \
    inline static const ::platform::Registered registration_ =               \
        ::brevix::RegisterComponentWrapper<Component##Wrapper>(#Component);  \
  }
