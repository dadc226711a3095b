package android;

public final class R {
  private R() {}

  public static final class style {
    private style() {}

    public static final int Theme_DeviceDefault_Light_Dialog_Alert = 16974545;
  }
}
