/*
 * Paints the dressing room with GDI+ in room units, scaled once by the display scale.
 * PaintDressingRoom resets the Graphics, clears it to the background and scales it. It then draws,
 * in order, the preview card, header texts, dashed drop zone with paw print, status line and
 * footer, so later drawing lies on top. GDI+ statuses pass through Note, and canvas.lastStatus is
 * returned. RenderDressingRoomInto paints into a DIB sized by RoomClientSize; PaintRoomButton
 * draws the button in its own pixels.
 */
#include "ui/dressing_room_paint_win32.h"

#include <iterator>
#include <memory>
#include <string>

#include "base/utf8_win32.h"
#include "draw/group_opacity_win32.h"
#include "draw/text_win32.h"
#include "pet/pet_state.h"
#include "render/scene_win32.h"
#include "settings/settings.h"
#include "skins/cat_skin.h"
#include "ui/dressing_room_layout.h"
#include "ui/ui_font_win32.h"

namespace {

// The pet of the preview: one per run, at its initial values, posed by the same clock each time.
PetState& PreviewPet() {
    static PetState pet;
    return pet;
}

void FillRoundedRect(Canvas& canvas, const RoomRect& r, float radius, Argb colour) {
    PathBuilder path(canvas);
    AddRoundedRect(path, r.x, r.y, r.w, r.h, radius);
    FillPathSolid(canvas, colour, path);
}

void DrawRoomText(Canvas& canvas, const Gdiplus::FontFamily& family, const RoomText& text,
                  std::wstring_view content, Argb colour, bool bold) {
    // Empty content draws nothing and creates no font.
    if (content.empty()) return;
    const Gdiplus::Font font(&family, text.size,
                             bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular,
                             Gdiplus::UnitPixel);
    Note(canvas, font.GetLastStatus());
    Gdiplus::StringFormat format;
    switch (text.flow) {
        case RoomTextFlow::OneLine:
            Note(canvas, format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap));
            Note(canvas, format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter));
            break;
        case RoomTextFlow::Lines:
            Note(canvas, format.SetFormatFlags(Gdiplus::StringFormatFlagsLineLimit));
            break;
        case RoomTextFlow::Centred:
            Note(canvas, format.SetFormatFlags(Gdiplus::StringFormatFlagsLineLimit));
            Note(canvas, format.SetTrimming(Gdiplus::StringTrimmingEllipsisWord));
            Note(canvas, format.SetAlignment(Gdiplus::StringAlignmentCenter));
            Note(canvas, format.SetLineAlignment(Gdiplus::StringAlignmentCenter));
            break;
    }
    // Cut here rather than by the format's trimming, which not every GDI+ carries out.
    std::wstring line;
    if (text.flow == RoomTextFlow::OneLine) {
        // Fits the text to the box width with the same font that draws it.
        line = FitOneLine(content, text.box.w, [&canvas, &font](std::wstring_view part) {
            return MeasureTextWidth(canvas, font, part);
        });
        // content now views line, which lives until the function returns, so the view stays valid
        // for DrawString.
        content = line;
    }
    const Gdiplus::SolidBrush brush(ToColor(colour));
    Note(canvas, brush.GetLastStatus());
    const Gdiplus::RectF box(text.box.x, text.box.y, text.box.w, text.box.h);
    Note(canvas, canvas.graphics->DrawString(content.data(), static_cast<INT>(content.size()),
                                             &font, box, &format, &brush));
}

void DrawFixedText(Canvas& canvas, const Gdiplus::FontFamily& family, const RoomText& text,
                   std::wstring_view content) {
    DrawRoomText(canvas, family, text, content, text.colour, text.bold);
}

void DrawPreview(Canvas& canvas, const DressingRoomView& view) {
    FillRoundedRect(canvas, kPreviewCard, kPreviewCardRadius, kPreviewCardFill);
    // Taken before the card clip and stage transforms, which are meant to apply to this preview
    // only.
    const SavedState save(canvas);
    {
        PathBuilder card(canvas);
        AddRoundedRect(card, kPreviewCard.x, kPreviewCard.y, kPreviewCard.w, kPreviewCard.h,
                       kPreviewCardRadius);
        ClipToPath(canvas, card);
    }
    Translate(canvas, kPreviewCard.x, kPreviewCard.y);
    // Maps the 290 × 260 stage view onto the 150 × 134 card (about 0.517 × 0.515), so stage point
    // (40, 36) lands on the card's corner (22, 22).
    Scale(canvas, kPreviewCard.w / kPreviewStageView.w, kPreviewCard.h / kPreviewStageView.h);
    Translate(canvas, -kPreviewStageView.x, -kPreviewStageView.y);
    PetState& pet = PreviewPet();
    // Set before every draw, so repeated paints show the same pose.
    pet.clock = kPreviewClock;
    DrawScene(canvas, pet, PreviewSettingsOf(view.settings), view.catSkin, view.keyboardSkin);
}

void DrawHeader(Canvas& canvas, const Gdiplus::FontFamily& family, const CatSkin& skin) {
    DrawFixedText(canvas, family, kTitleText, kRoomTitle);
    DrawFixedText(canvas, family, kCaptionText, kRoomCaption);
    DrawFixedText(canvas, family, kCoatNameText, WideFromUtf8(skin.name));
    // The author line is drawn only when the skin names one.
    if (!skin.author.empty()) {
        DrawFixedText(canvas, family, kAuthorText, kRoomAuthorPrefix + WideFromUtf8(skin.author));
    }
    DrawFixedText(canvas, family, kHintText, kRoomHint);
}

void DrawPawPrint(Canvas& canvas) {
    const Vec2 c = kDropZoneCentre;
    FillEllipseSolid(canvas, kPawColour, c.x + kPawPad.x, c.y + kPawPad.y, kPawPad.w, kPawPad.h);
    for (const Vec2& toe : kToeCentres) {
        // Toes are given by their centres, so half the toe size is subtracted to reach the
        // ellipse's corner.
        FillEllipseSolid(canvas, kPawColour, c.x + toe.x - kToeWidth / 2.0f,
                         c.y + toe.y - kToeHeight / 2.0f, kToeWidth, kToeHeight);
    }
}

void DrawDropZone(Canvas& canvas, const Gdiplus::FontFamily& family) {
    PathBuilder zone(canvas);
    AddRoundedRect(zone, kDropZone.x, kDropZone.y, kDropZone.w, kDropZone.h, kDropZoneRadius);
    FillPathSolid(canvas, kDropZoneFill, zone);
    Gdiplus::Pen pen(ToColor(kDropZoneOutline), kDropZoneOutlineWidth);
    Note(canvas, pen.GetLastStatus());
    // With a 2-pixel pen, the dashes are 7 units on and 5 off.
    Note(canvas, pen.SetDashPattern(kDropZoneDashes, static_cast<INT>(std::size(kDropZoneDashes))));
    StrokePath(canvas, pen, zone);
    DrawPawPrint(canvas);
    DrawFixedText(canvas, family, kDropTitleText, kDropTitle);
    DrawFixedText(canvas, family, kDropHintText, kDropHint);
}

void DrawStatus(Canvas& canvas, const Gdiplus::FontFamily& family, const DressingRoomView& view) {
    const StatusStyle style = StatusStyleOf(view.statusKind);
    DrawRoomText(canvas, family, kStatusText, view.status, style.colour, style.bold);
}

}  // namespace

std::int32_t PaintDressingRoom(Gdiplus::Graphics& graphics, float scale,
                               const DressingRoomView& view) {
    Canvas canvas{&graphics, 0, nullptr};
    Note(canvas, graphics.ResetTransform());
    Note(canvas, graphics.ResetClip());
    Note(canvas, graphics.Clear(ToColor(kRoomBackground)));
    ApplyPetRenderingHints(canvas);
    Scale(canvas, scale, scale);
    const Gdiplus::FontFamily family(UiFontFamilyName());
    Note(canvas, family.GetLastStatus());
    DrawPreview(canvas, view);
    DrawHeader(canvas, family, view.catSkin);
    DrawDropZone(canvas, family);
    DrawStatus(canvas, family, view);
    // The footer is last and lies on top of anything drawn before.
    DrawFixedText(canvas, family, kFooterText, kRoomFooter);
    return canvas.lastStatus;
}

bool RenderDressingRoomInto(DibSurface& surface, float scale, const DressingRoomView& view) {
    const RoomPixelSize size = RoomClientSize(scale);
    // Recreates the surface when it is not ready or its size no longer matches, e.g. after a scale
    // change. If creation fails, it returns false and paints nothing.
    if (!surface.Ready() || surface.width != size.width || surface.height != size.height) {
        if (!surface.Create(size.width, size.height)) return false;
    }
    {
        // Wraps the surface's own bits as premultiplied 32-bit pixels, with a stride of width × 4,
        // so painting writes straight into the DIB.
        Gdiplus::Bitmap bitmap(surface.width, surface.height, surface.width * 4,
                               PixelFormat32bppPARGB, static_cast<BYTE*>(surface.bits));
        Gdiplus::Graphics graphics(&bitmap);
        // The paint status is not returned; the function returns true whenever the surface exists.
        PaintDressingRoom(graphics, scale, view);
    }
    // Runs after the Graphics and Bitmap are gone, so batched GDI work is finished before the bits
    // are used.
    GdiFlush();
    return true;
}

void PaintRoomButton(Gdiplus::Graphics& graphics, float scale, int width, int height,
                     RoomButtonLook look) {
    Canvas canvas{&graphics, 0, nullptr};
    Note(canvas, graphics.Clear(ToColor(kRoomBackground)));
    ApplyPetRenderingHints(canvas);
    // A 1-pixel inset on each side keeps the focus outline inside. h / 2 as the radius rounds the
    // ends into a pill; a size of 2 or less leaves only the cleared background.
    const float w = static_cast<float>(width) - 2.0f;
    const float h = static_cast<float>(height) - 2.0f;
    if (!(w > 0.0f && h > 0.0f)) return;
    PathBuilder pill(canvas);
    AddRoundedRect(pill, 1.0f, 1.0f, w, h, h / 2.0f);
    FillPathSolid(canvas, look.pressed ? kButtonPressedFill : kButtonFill, pill);
    if (look.focused) {
        const Gdiplus::Pen pen(ToColor(kButtonFocusOutline), kButtonFocusOutlineWidth);
        Note(canvas, pen.GetLastStatus());
        StrokePath(canvas, pen, pill);
    }
    const TextStyle style(canvas, UiFontFamilyName());
    // The caption size is scaled here, while the pill works directly in the button's pixels.
    const auto font = MakeBoldFont(canvas, style, kButtonCaptionSize * scale);
    DrawTextCentred(canvas, style, *font, kRoomButtonCaption, kButtonCaptionColour, 0.0f, 0.0f,
                    static_cast<float>(width), static_cast<float>(height));
}
