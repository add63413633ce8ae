#pragma once

// The names in a glyph's clipboard document:
//
//   <contours advance-width="600" GCGID="LA010000">
//       <contour>
//           <node point="10,0" front-point="5,-3" back-point="15,3" />

namespace ContourXml
{

constexpr const wchar_t* kRoot = L"contours";
constexpr const wchar_t* kAdvanceWidth = L"advance-width";
constexpr const wchar_t* kContour = L"contour";
constexpr const wchar_t* kNode = L"node";
constexpr const wchar_t* kPoint = L"point";
constexpr const wchar_t* kFrontPoint = L"front-point";
constexpr const wchar_t* kBackPoint = L"back-point";

} // namespace ContourXml
