# A fontconfig configuration whose only fonts are Noto CJK's, as on a desktop with no other Japanese face.
# Sourced by lib.sh and the PDF benchmark.

NOTO_CJK_FOLDER=/usr/share/fonts/opentype/noto

# Writes the configuration to $1/fonts.conf, its cache in $1/fontcache, and exports FONTCONFIG_FILE.
use_noto_fonts_only() {
  cat >"$1/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$NOTO_CJK_FOLDER</dir>
  <cachedir>$1/fontcache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
  export FONTCONFIG_FILE="$1/fonts.conf"
}
