# SPDX-License-Identifier: MIT
# Run by cpack once the .deb files are made, before they are copied out: the
# three members of a .deb are an ar archive whose headers carry the modes of
# the files cpack wrote, so a build under umask 002 would pack them as 0664
# where one under 022 packs 0644. Every member header gets 0644, as dpkg-deb
# writes them; the members themselves are left as they are. (perl is
# essential on Debian.)
foreach(_package ${CPACK_PACKAGE_FILES})
    if(NOT _package MATCHES "\\.deb$")
        continue()
    endif()
    execute_process(
        COMMAND perl -e [=[
            open(my $f, '+<:raw', $ARGV[0]) or die "$ARGV[0]: $!\n";
            local $/;
            my $d = <$f>;
            substr($d, 0, 8) eq "!<arch>\n" or die "$ARGV[0]: not an ar archive\n";
            my $at = 8;
            while ($at + 60 <= length $d) {
                my $size = substr($d, $at + 48, 10) + 0;
                substr($d, $at + 40, 8) = sprintf('%-8s', '100644');
                $at += 60 + $size + $size % 2;
            }
            seek($f, 0, 0) or die;
            print $f $d or die;
            close($f) or die "$ARGV[0]: $!\n";
        ]=] "${_package}"
        RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "could not set the member modes of ${_package}")
    endif()
endforeach()
