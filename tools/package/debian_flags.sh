# Sourced: sets DEBIAN_CMAKE_FLAGS, the CMake arguments that give a build
# tree the compiler and linker flags Debian builds its packages with
# (dpkg-buildflags with all hardening: stack protector, fortified
# functions, relro and immediate binding; source paths mapped to "." in the
# debugging information, taken from the checkout's root). The test
# command's normal tree is configured with them, so that the Debian package
# is made from that tree without compiling the game again (debian/rules
# with ORIELWYN_BUILD_TREE). Empty where dpkg-buildflags is missing.
DEBIAN_CMAKE_FLAGS=()
if command -v dpkg-buildflags >/dev/null; then
    DebianFlag() {  # DebianFlag NAME: the flag as debian/rules gets it
        (cd "$(dirname "${BASH_SOURCE[0]}")/../.." && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1")
    }
    # debhelper hands CMake the preprocessor's flags with the compiler's.
    DEBIAN_CMAKE_FLAGS=(
        "-DCMAKE_C_FLAGS=$(DebianFlag CFLAGS) $(DebianFlag CPPFLAGS)"
        "-DCMAKE_CXX_FLAGS=$(DebianFlag CXXFLAGS) $(DebianFlag CPPFLAGS)"
        "-DCMAKE_EXE_LINKER_FLAGS=$(DebianFlag LDFLAGS)"
        "-DCMAKE_SHARED_LINKER_FLAGS=$(DebianFlag LDFLAGS)"
    )
    unset -f DebianFlag
fi
