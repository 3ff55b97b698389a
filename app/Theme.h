#pragma once
// The app's shared visual language: palette, type scale, spacing and button shapes, so that every
// screen looks like the same app. Sizes are in reference pixels of the 1080×1920 canvas.

#include "engine/core/Math.h"

namespace halden::theme {

// Palette: calm blues and a warm accent.
inline constexpr engine::Color background = engine::Color::FromRgb(0xF4F6FB);
inline constexpr engine::Color surface = engine::Color::FromRgb(0xFFFFFF);
inline constexpr engine::Color primary = engine::Color::FromRgb(0x3E6FD8);
inline constexpr engine::Color primaryDark = engine::Color::FromRgb(0x2B4FA3);
inline constexpr engine::Color accent = engine::Color::FromRgb(0xF2A65A);
inline constexpr engine::Color text = engine::Color::FromRgb(0x1F2A44);
inline constexpr engine::Color textMuted = engine::Color::FromRgb(0x6B7591);
inline constexpr engine::Color success = engine::Color::FromRgb(0x2E9E6A);
inline constexpr engine::Color error = engine::Color::FromRgb(0xD64545);
// The dimmed screen behind a popup or a dialog card.
inline constexpr engine::Color scrim{0.08f, 0.1f, 0.18f, 0.55f};
// The disguised clock's night: nothing of the palette above shows while the app is hidden.
inline constexpr engine::Color disguise = engine::Color::FromRgb(0x12151F);

// The three section colours of the frame: the top menu's buttons take the colour of the section
// shown (home purple, progress orange, settings blue). The menu button pictures in assets/ui/
// (menu_open_*.svg, menu_close_*.svg) are drawn in these colours.
inline constexpr engine::Color sectionPurple = engine::Color::FromRgb(0x7B5CD6);
inline constexpr engine::Color sectionOrange = engine::Color::FromRgb(0xEE8636);
inline constexpr engine::Color sectionBlue = engine::Color::FromRgb(0x2F86D8);

// Type scale.
inline constexpr int fontTitle = 72;
inline constexpr int fontHeading = 56;
inline constexpr int fontBody = 44;
inline constexpr int fontSmall = 36;

// Spacing and shapes.
inline constexpr float spacing = 24;        // between the rows of a column
inline constexpr float margin = 48;         // from the screen's edges
inline constexpr float cardPadding = 60;    // inside a card, around its rows
inline constexpr float sectionSpacing = 60; // between a title and its form, and between parts of a form
inline constexpr float cornerRadius = 32;

// Sizes of the shared elements.
inline constexpr float buttonHeight = 140;  // well above the 48 px minimum touch target
inline constexpr engine::Vector2 buttonSize{760, buttonHeight};
inline constexpr engine::Vector2 dialogButtonSize{600, buttonHeight};  // inside a dialog's card
inline constexpr engine::Vector2 fieldSize{860, 140};
inline constexpr engine::Vector2 iconButtonSize{128, 128};
inline constexpr float checkRowHeight = 120;
inline constexpr float contentWidth = 960;  // texts and cards that run across the screen
inline constexpr float dialogWidth = 940;   // the card of a dialog over the dimmed screen

} // namespace halden::theme
