#pragma once
// The five orders the adjustment and address-change reports print in.
enum class ReportOrder { Control, Map, Name, Bill, MapRef };
