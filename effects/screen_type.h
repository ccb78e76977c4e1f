#pragma once

// The three shapes the layout tells apart, by width ÷ height: squarish tablets and 3:2 screens,
// 16:9 and wider phones, and the 16:10 screens in between.
enum class ScreenType { Tall = 0, Wide = 1, Normal = 2 };

// The shape's own name, as the debug log writes it.
const char* ScreenTypeName(ScreenType type);
