/*
 * Builds the settings window's dark and light looks from one set of ten colours each. MakePalette
 * spreads the colours over every palette role in the active, inactive and disabled groups.
 * MakeStyleSheet puts the same colours into a sheet for tabs, memos, check boxes, lists and
 * buttons, and MakeStyleBook joins both under a name. Every call builds a fresh book; nothing is
 * cached.
 */
#include "ui/SettingsStyle.h"

#include <QColor>

namespace tallomir {

namespace {

// The brace lists in SettingsDarkStyleBook and SettingsLightStyleBook fill these fields by
// position, so reordering them gives every colour a different role.
struct TColors {
    QColor Window;
    QColor Base;
    QColor Alternate;
    QColor Text;
    QColor DimText;
    QColor Button;
    QColor Border;
    QColor Hover;
    QColor Pressed;
    QColor Highlight;
};

QPalette MakePalette(const TColors& AColors)
{
    QPalette LPalette;
    // Disabled differs from the other two groups only in its text roles, which take DimText, and
    // in Highlight, which takes Border.
    for (const QPalette::ColorGroup LGroup : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool LDisabled = LGroup == QPalette::Disabled;
        const QColor LText = LDisabled ? AColors.DimText : AColors.Text;
        LPalette.setColor(LGroup, QPalette::Window, AColors.Window);
        LPalette.setColor(LGroup, QPalette::WindowText, LText);
        LPalette.setColor(LGroup, QPalette::Base, AColors.Base);
        LPalette.setColor(LGroup, QPalette::AlternateBase, AColors.Alternate);
        LPalette.setColor(LGroup, QPalette::Text, LText);
        LPalette.setColor(LGroup, QPalette::PlaceholderText, AColors.DimText);
        LPalette.setColor(LGroup, QPalette::Button, AColors.Button);
        LPalette.setColor(LGroup, QPalette::ButtonText, LText);
        LPalette.setColor(LGroup, QPalette::BrightText, Qt::white);
        LPalette.setColor(LGroup, QPalette::Light, AColors.Button.lighter(115));
        LPalette.setColor(LGroup, QPalette::Midlight, AColors.Border.lighter(110));
        LPalette.setColor(LGroup, QPalette::Mid, AColors.Border);
        LPalette.setColor(LGroup, QPalette::Dark, AColors.Border.darker(130));
        // Black at alpha 120 of 255, so shadows stay translucent on either ground.
        LPalette.setColor(LGroup, QPalette::Shadow, QColor(0, 0, 0, 120));
        // A disabled selection is drawn in the border colour, so it does not look active.
        LPalette.setColor(LGroup, QPalette::Highlight, LDisabled ? AColors.Border : AColors.Highlight);
        LPalette.setColor(LGroup, QPalette::HighlightedText, Qt::white);
        LPalette.setColor(LGroup, QPalette::Link, AColors.Highlight);
        LPalette.setColor(LGroup, QPalette::ToolTipBase, AColors.Base);
        LPalette.setColor(LGroup, QPalette::ToolTipText, AColors.Text);
    }
    return LPalette;
}

// Only what the palette cannot say: rounded panes, tabs, memos and the flat picture buttons.
QString MakeStyleSheet(const TColors& AColors)
{
    // The placeholders map in argument order: %1 Border, %2 Window, %3 DimText, %4 Text, %5 Hover,
    // %6 Base, %7 Highlight, %8 Pressed, %9 Button. The CalendarColorButton rule comes after the
    // QToolButton rules and overrides their hover and pressed backgrounds for that one object
    // name. Colours pass through name(), which writes "#RRGGBB" and drops any alpha.
    return QStringLiteral(R"(
QTabWidget::pane { border: 1px solid %1; border-radius: 6px; background: %2; top: -1px; }
QTabBar::tab { color: %3; background: transparent; border: 1px solid transparent; border-bottom: none;
  border-top-left-radius: 6px; border-top-right-radius: 6px; padding: 6px 14px; margin-right: 2px; }
QTabBar::tab:selected { color: %4; background: %2; border-color: %1; }
QTabBar::tab:hover:!selected { color: %4; background: %5; }
QPlainTextEdit { background: %6; color: %4; border: 1px solid %1; border-radius: 6px; padding: 4px;
  selection-background-color: %7; selection-color: #FFFFFF; }
QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid %3; border-radius: 3px; background: %6; }
QCheckBox::indicator:hover { border-color: %7; }
QCheckBox::indicator:checked { background: %7; border-color: %7; image: url(:/icons/check.svg); }
QListWidget { background: %6; color: %4; border: 1px solid %1; border-radius: 6px; outline: 0; }
QToolButton { color: %4; background: transparent; border: 1px solid transparent; border-radius: 6px;
  padding: 3px 6px; }
QToolButton:hover { background: %5; border-color: %1; }
QToolButton:pressed { background: %8; }
QToolButton#CalendarColorButton, QToolButton#CalendarColorButton:hover, QToolButton#CalendarColorButton:pressed {
  background: transparent; border-color: transparent; }
QPushButton { color: %4; background: %9; border: 1px solid %1; border-radius: 6px; padding: 4px 10px; }
QPushButton:hover { background: %5; }
QPushButton:pressed { background: %8; }
)")
        .arg(AColors.Border.name(), AColors.Window.name(), AColors.DimText.name(), AColors.Text.name(),
             AColors.Hover.name(), AColors.Base.name(), AColors.Highlight.name(), AColors.Pressed.name(),
             AColors.Button.name());
}

// Brace order follows TStyleBook's fields: name, palette, then sheet.
TStyleBook MakeStyleBook(const QString& AName, const TColors& AColors)
{
    return {AName, MakePalette(AColors), MakeStyleSheet(AColors)};
}

}  // namespace

TStyleBook SettingsDarkStyleBook()
{
    // Values follow TColors order, from Window through Highlight.
    return MakeStyleBook(QStringLiteral("dark"),
                         {QColor(0x1E2126), QColor(0x262A31), QColor(0x2B3038), QColor(0xE7EAEF), QColor(0x9AA3AF),
                          QColor(0x30353D), QColor(0x434A55), QColor(0x363C45), QColor(0x2A2F36), QColor(0x3D8BFD)});
}

TStyleBook SettingsLightStyleBook()
{
    // Same field order as the dark book; only the values and the name differ.
    return MakeStyleBook(QStringLiteral("light"),
                         {QColor(0xF4F6F9), QColor(0xFFFFFF), QColor(0xF1F4F8), QColor(0x1F2933), QColor(0x66707C),
                          QColor(0xFFFFFF), QColor(0xC9D1DB), QColor(0xE6ECF3), QColor(0xD8E1EB), QColor(0x2F80ED)});
}

}  // namespace tallomir
