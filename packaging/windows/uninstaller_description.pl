#!/usr/bin/perl
# Tells the uninstaller apart from the installer whose header it is made
# from: in its version strings the installer's descriptions, 华容道 安装程序
# and "... installer", become 华容道 卸载程序 and "... uninstall", of the same
# length in UTF-16, so that nothing else in the file moves. The CRC-32 that
# the uninstaller checks itself against as it starts, the file's last 4
# bytes, over everything from byte 512 up to them, is made anew. Run by
# makensis on the uninstaller it has made: uninstaller_description.pl FILE.
use strict;
use utf8;
use warnings;

my ($file) = @ARGV;
open(my $in, '<:raw', $file) or die "$file: $!\n";
my $bytes = do { local $/; <$in> };
close($in);

my @crc_table = map {
  my $crc = $_;
  $crc = $crc & 1 ? 0xEDB88320 ^ ($crc >> 1) : $crc >> 1 for 1 .. 8;
  $crc;
} 0 .. 255;
sub crc32 {
  my $crc = 0xFFFFFFFF;
  $crc = $crc_table[($crc ^ $_) & 0xFF] ^ ($crc >> 8) for unpack('C*', $_[0]);
  return $crc ^ 0xFFFFFFFF;
}
my $checked = sub { substr($bytes, 512, length($bytes) - 516) };
die "$file: its last 4 bytes are no CRC-32 of it\n"
  unless crc32($checked->()) == unpack('V', substr($bytes, -4));

my %descriptions = ("华容道 安装程序" => "华容道 卸载程序", " installer" => " uninstall");
for my $installer (keys %descriptions) {
  my $from = pack('v*', unpack('U*', $installer));
  my $to = pack('v*', unpack('U*', $descriptions{$installer}));
  die "$file: no \"$installer\" among its version strings\n" unless $bytes =~ s/\Q$from\E/$to/g;
}
substr($bytes, -4) = pack('V', crc32($checked->()));

open(my $out, '>:raw', $file) or die "$file: $!\n";
print $out $bytes;
close($out) or die "$file: $!\n";
