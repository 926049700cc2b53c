// The grid's geometry speaks of cell sides; the side type itself belongs to the contacts between parts.
#pragma once
#include "game/contact/contact_desc.hpp"

namespace Grid {

using Contact::ContactSideType;
using Contact::ToString;

}  // namespace Grid
