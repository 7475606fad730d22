# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# The installed headers: the public ones of platform/ and controls/, the
# generated export and version headers, and class-named forwarding headers
# (#include <GXControls/TGXSegment>) as Qt and KDE install them.

set(GX_PUBLIC_PLATFORM_HEADERS Types.h DeviceMap.h Theme.h Persistent.h StringList.h
  Font.h Canvas.h Bitmap.h Controls.h Forms.h FormReader.h FormWriter.h)
set(GX_PUBLIC_CONTROL_HEADERS GXCustom.h GXLabel.h GXEdit.h GXGraphicBar.h GXDotLabel.h
  GXSegmentFont.h GXSegmentFontStyle.h GXSegment.h GXRegister.h)

# Forwarding header name -> the header that declares it.
set(GX_FORWARDING_HEADERS
  TGXLabel=controls/GXLabel.h
  TGXEdit=controls/GXEdit.h
  TGXGraphicBar=controls/GXGraphicBar.h
  TGXDotLabel=controls/GXDotLabel.h
  TGXSegment=controls/GXSegment.h
  TGXSegmentFontStyle=controls/GXSegmentFontStyle.h
  TGXOutline=controls/GXCustom.h
  TGXBevel=controls/GXCustom.h
  TGXBorderBevel=controls/GXCustom.h
  TGXGradient=controls/GXCustom.h
  TGXMargin=controls/GXCustom.h
  TGXShadow=controls/GXCustom.h
  TGXStyleBasic=controls/GXCustom.h
  TGXStyleCustom=controls/GXCustom.h
  TGXStyle=controls/GXCustom.h
  TGXImage=controls/GXCustom.h
  TGXImageEx=controls/GXCustom.h
  TGXDot=controls/GXCustom.h
  GXCustom=controls/GXCustom.h
  GXRegister=controls/GXRegister.h
  GXTypes=platform/Types.h
  TColorArg=platform/Types.h
  TControl=platform/Controls.h
  TCanvas=platform/Canvas.h
  TFont=platform/Font.h
  TBitmap=platform/Bitmap.h
  TStringList=platform/StringList.h
  TPersistent=platform/Persistent.h
  TForm=platform/Forms.h
  TTimer=platform/Forms.h
  TImageList=platform/Forms.h
  FormReader=platform/FormReader.h
  FormWriter=platform/FormWriter.h
  Theme=platform/Theme.h
  GXControlsVersion=gxcontrols_version.h
)

configure_file(cmake/gxcontrols_version.h.in ${GX_GENERATED_INCLUDE}/GXControls/gxcontrols_version.h @ONLY)

# The build tree's forwarding headers name the sources; the installed ones
# name their neighbours.
set(GX_INSTALL_FORWARDING_DIR ${PROJECT_BINARY_DIR}/install-include)
set(GX_FORWARDING_FILES)
foreach(pair IN LISTS GX_FORWARDING_HEADERS)
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 name)
  list(GET pair 1 header)
  if(header MATCHES "^gxcontrols_")
    set(build_target ${GX_GENERATED_INCLUDE}/GXControls/${header})
  else()
    set(build_target ${PROJECT_SOURCE_DIR}/${header})
  endif()
  set(text "// SPDX-FileCopyrightText: 2026 The GXControls authors\n// SPDX-License-Identifier: MIT\n")
  file(CONFIGURE OUTPUT ${GX_GENERATED_INCLUDE}/GXControls/${name}
    CONTENT "${text}#include \"${build_target}\"\n")
  file(CONFIGURE OUTPUT ${GX_INSTALL_FORWARDING_DIR}/${name}
    CONTENT "${text}#include \"${header}\"\n")
  list(APPEND GX_FORWARDING_FILES ${GX_INSTALL_FORWARDING_DIR}/${name})
endforeach()
