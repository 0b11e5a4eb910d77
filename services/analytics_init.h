// The analytics service's start. The desktop build sends nothing, so there is nothing to start.
#pragma once

namespace tolvane {

inline void analytics_init(bool /*is_enabled*/) {}

}  // namespace tolvane
